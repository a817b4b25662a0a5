pond_tests(platform_views_tests
  SOURCES
    views/ViewTreeTest.cpp
    views/TextMeasureTest.cpp
    views/RichTextTest.cpp
    views/ControlTest.cpp
    views/SliderTest.cpp
    views/TextInputTest.cpp
    views/AnimationTest.cpp
    views/ScrollViewTest.cpp
    views/PullToRefreshTest.cpp
    views/GestureTest.cpp
    views/TableViewTest.cpp
    views/CollectionViewTest.cpp
    views/ImageCarouselTest.cpp
    views/PicturePagerTest.cpp
    views/WebViewTest.cpp
  LIBS platform_views platform_testing_server)
