# The screen reader shared by the driver and the console, the test driver and the console.
pond_tests(platform_driver_tests
  SOURCES
    testing/SampleApp.cpp
    reader/ScreenReaderTest.cpp
    reader/LocatorTest.cpp
    testing/DriverTest.cpp
    testing/ListApp.cpp
    testing/ListDriverTest.cpp
    testing/OutOfSightTest.cpp
    testing/KeyboardTest.cpp
    controllers/UserDefaultsTest.cpp
    controllers/PickerViewTest.cpp
    console/ConsoleCommandTest.cpp
    console/ConsoleTest.cpp
    console/ConsoleScreensTest.cpp
    console/InteractiveConsoleTest.cpp
    console/ConsoleAppTest.cpp
    console/ConsoleListTest.cpp
    console/ConsoleCoverTest.cpp
  LIBS platform_testing platform_console PkgConfig::HTTPLIB)
