# Helpers shared by every folder's CMakeLists.txt.

# The app's library folders under src/, lowest first. A library may include the
# headers of the folders it links (directly or through another library), never those
# of a folder above it: pond_library checks every include at configure time, as the
# include path does for platform/. The features never link or include each other; what
# two of them share lives below them.
set(POND_APP_FOLDERS model net ui app richfeed account classnews safety contacts expert shell)
set(POND_FEATURE_FOLDERS account classnews safety contacts expert)

# pond_library(name SOURCES ... [LIBS ...]): one static library per folder. Its
# include folder is POND_INCLUDE_ROOT, which platform/ and src/ each set once.
function(pond_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_include_directories(${name} PUBLIC ${POND_INCLUDE_ROOT})
  if(name IN_LIST POND_APP_FOLDERS)
    pond_check_layers(${name} ${ARG_LIBS})
  endif()
endfunction()

# Fails the configuration when a file of app library `name` includes a header of an
# app folder that `name` does not link, or when a feature links another feature.
function(pond_check_layers name)
  set(allowed ${name})
  foreach(lib ${ARGN})
    if(name IN_LIST POND_FEATURE_FOLDERS AND lib IN_LIST POND_FEATURE_FOLDERS)
      message(FATAL_ERROR "${name} may not link ${lib}: features never use each other")
    endif()
    if(lib IN_LIST POND_APP_FOLDERS)
      get_property(below GLOBAL PROPERTY POND_LAYERS_${lib})
      list(APPEND allowed ${lib} ${below})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY POND_LAYERS_${name} ${allowed})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^#include \"[a-z]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" folder "${line}")
      if(folder IN_LIST POND_APP_FOLDERS AND NOT folder IN_LIST allowed)
        message(FATAL_ERROR "${file}: ${name} may not include \"${folder}/\": it is not a library ${name} links")
      endif()
    endforeach()
  endforeach()
endfunction()

# pond_tests(name SOURCES ... LIBS ...): one GoogleTest binary, each test registered with CTest.
function(pond_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Named frames in the stack a failed user-interface thread check prints.
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
