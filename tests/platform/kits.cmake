# The kits, graphics and fake server of platform/, tested on their own.
pond_tests(platform_kits_tests
  SOURCES
    kits/IMKitTest.cpp
    kits/IMConversationStoreTest.cpp
    kits/IMConversationFileTest.cpp
    kits/IMKitKeptConversationsTest.cpp
    kits/IMRelayClientTest.cpp
    kits/MapKitTest.cpp
    graphics/JpegTest.cpp
    graphics/ShrinkTest.cpp
    testing/FakeServerTest.cpp
  LIBS platform_kits platform_graphics platform_testing_server)
