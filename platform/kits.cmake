# The outside kits the app leans on: recorders a test can script; the instant-messaging
# kit also reaches the message relay.
pond_library(platform_kits
  SOURCES
    kits/IMKit.cpp
    kits/IMConversationStore.cpp
    kits/IMConversationFile.cpp
    kits/IMRelayClient.cpp
    kits/MapKit.cpp
    kits/MapCoordinates.cpp
    kits/MapView.cpp
    kits/ShareKit.cpp
  LIBS platform_core platform_views platform_http)

# The kits' screens, which the app extends, and the share sheet.
pond_library(platform_kit_screens
  SOURCES
    kits/IMConversationViewController.cpp
    kits/ShareSheet.cpp
    kits/IMConversationListViewController.cpp
  LIBS platform_kits platform_controllers platform_views platform_core)
