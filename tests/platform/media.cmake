# The HTTP transport, the XML reader, and the image loader and picker.
pond_tests(platform_media_tests
  SOURCES
    http/HttpPostTest.cpp
    http/HttpTransportTest.cpp
    xml/XmlParserTest.cpp
    media/ImageLoaderTest.cpp
    media/ImagePickerTest.cpp
  LIBS platform_media platform_xml platform_http platform_testing)
