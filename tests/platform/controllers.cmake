pond_tests(platform_controllers_tests
  SOURCES
    controllers/AlertTest.cpp
    controllers/ApplicationTest.cpp
    controllers/BackSwipeTest.cpp
    controllers/LifecycleTest.cpp
    controllers/PopupPresenterTest.cpp
    controllers/ProgressHUDTest.cpp
    controllers/TimerTest.cpp
    controllers/UserInterfaceThreadTest.cpp
  LIBS platform_controllers)
