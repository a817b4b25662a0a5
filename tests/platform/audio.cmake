# The URL connection and the audio player of media that plays while it loads.
pond_tests(platform_audio_tests
  SOURCES
    http/URLConnectionTest.cpp
    media/AudioPlayerTest.cpp
  LIBS platform_media platform_http platform_testing)
