# The HTTP transport and its blocking POST, the XML reader, and the image loader and picker.
pond_tests(platform_media_tests
  SOURCES
    http/HttpPostTest.cpp
    http/HttpTransportTest.cpp
    http/HttpStreamingTest.cpp
    http/OwnTransfersTest.cpp
    http/RequestsOutTest.cpp
    http/TransportContractTest.cpp
    xml/XmlParserTest.cpp
    media/ImageLoaderTest.cpp
    media/ImageDiskCacheTest.cpp
    media/ImageMemoryCacheTest.cpp
    media/ImagePickerTest.cpp
    media/PhotoLibraryPickerTest.cpp
  LIBS platform_media platform_xml platform_http platform_testing)

# The movie player, the movie length reader and the share sheet.
pond_tests(platform_movie_tests
  SOURCES
    media/MovieLengthTest.cpp
    media/MoviePlayerTest.cpp
    kits/ShareSheetTest.cpp
  LIBS platform_movie platform_kit_screens platform_testing sample_media)
