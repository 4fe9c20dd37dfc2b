# Helpers shared by every folder's CMakeLists.txt.

function(hydrova_add_folder dir)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/${dir})
  endif()
endfunction()

# hydrova_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per area, run by CTest offscreen in a throw-away home.
function(hydrova_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE hydrova_test_main ${T_LIBS} GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HYDROVA_SHARE_DIR=${HYDROVA_BIN_DIR}"
    TIMEOUT 300)
endfunction()
