# The tests' and benchmarks' own headers ("tests/...") come from an include folder that holds
# nothing but them, so a test reaches the program's headers only through the libraries it links.
set(LIFE_TEST_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include/tests)
file(MAKE_DIRECTORY ${LIFE_TEST_INCLUDE_DIR})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/tests ${LIFE_TEST_INCLUDE_DIR}/tests SYMBOLIC)

# life_add_test(NAME [GUI] SOURCES file... LIBS target...)
# Builds one GoogleTest executable and registers it with CTest. GUI tests get a main that
# creates the QApplication (tests/support) and run headless.
function(life_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} life_test_support GTest::gmock)
    else()
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
    endif()
    target_include_directories(${name} PRIVATE ${LIFE_TEST_INCLUDE_DIR})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# life_add_benchmark(NAME SOURCES file... LIBS target...)
function(life_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    target_include_directories(${name} PRIVATE ${LIFE_TEST_INCLUDE_DIR})
endfunction()

# life_add_tests_per_file(PREFIX prefix LIBS target... [GUI_LIBS target...] [SOURCES file...])
# One test executable per *_test.cpp of the calling folder, named prefix_<file name>, with the
# extra SOURCES linked into each. Files named *_gui_test.cpp test widgets: they get a
# QApplication and link GUI_LIBS (LIBS when none are given); they are left out of a build
# without the GUI. The names of the tests added are
# left in LIFE_ADDED_TESTS for folder-specific properties.
function(life_add_tests_per_file)
    cmake_parse_arguments(ARG "" "PREFIX" "LIBS;GUI_LIBS;SOURCES" ${ARGN})
    if(NOT ARG_GUI_LIBS)
        set(ARG_GUI_LIBS ${ARG_LIBS})
    endif()
    file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    set(added)
    foreach(source ${test_sources})
        get_filename_component(name ${source} NAME_WE)
        set(test ${ARG_PREFIX}_${name})
        if(name MATCHES "_gui_test$")
            if(NOT LIFE_GUI)
                continue()
            endif()
            life_add_test(${test} GUI SOURCES ${source} ${ARG_SOURCES} LIBS ${ARG_GUI_LIBS})
        else()
            life_add_test(${test} SOURCES ${source} ${ARG_SOURCES} LIBS ${ARG_LIBS})
        endif()
        list(APPEND added ${test})
    endforeach()
    set(LIFE_ADDED_TESTS ${added} PARENT_SCOPE)
endfunction()
