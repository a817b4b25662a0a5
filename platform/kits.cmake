# The outside kits the app leans on, as recorders a test can script.
pond_library(platform_kits
  SOURCES
    kits/IMKit.cpp
    kits/MapKit.cpp
    kits/MapCoordinates.cpp
    kits/MapView.cpp
    kits/ShareKit.cpp
  LIBS platform_core platform_views)

# The kits' screens, which the app extends, and the share sheet.
pond_library(platform_kit_screens
  SOURCES
    kits/IMConversationViewController.cpp
    kits/ShareSheet.cpp
  LIBS platform_kits platform_controllers platform_views platform_core)
