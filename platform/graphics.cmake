# Bitmaps and their JPEG form.
pond_library(platform_graphics
  SOURCES
    graphics/Jpeg.cpp
    graphics/Shrink.cpp
  LIBS platform_core PkgConfig::TURBOJPEG)
