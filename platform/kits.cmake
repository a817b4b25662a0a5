# The outside kits the app leans on, as recorders a test can script.
pond_library(platform_kits
  SOURCES
    kits/IMKit.cpp
    kits/MapKit.cpp
    kits/MapCoordinates.cpp
    kits/MapView.cpp
    kits/ShareKit.cpp
  LIBS platform_core platform_views)
