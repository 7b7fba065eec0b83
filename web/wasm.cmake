# The emscripten build: the web page's module and the core's tests for node.
# Included by the top-level CMakeLists.txt when the compiler is emscripten.

# The core is compiled and linked for size, across its files (link-time
# optimisation): the page's module is loaded before anything moves, and a
# tick spends a tenth of a millisecond in the core however it is compiled.
# Debian's emscripten keeps no size optimiser state of its own; -Os keeps
# the arithmetic as written.
add_compile_options(-O2)
target_compile_options(kovcore PRIVATE -Os -flto)

# The page's module: an ES module whose default export creates the core.
add_executable(kov web/binding.cpp web/explorebinding.cpp)
target_link_libraries(kov PRIVATE kovcore)
target_compile_options(kov PRIVATE -Os -flto)
target_link_options(kov PRIVATE
    -Os -flto
    -sMODULARIZE=1
    -sEXPORT_ES6=1
    -sEXPORT_NAME=createKov
    -sENVIRONMENT=web
    -sFILESYSTEM=0
    -sDYNAMIC_EXECUTION=0
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString
    -sEXPORTED_FUNCTIONS=_malloc,_free
)
set_target_properties(kov PROPERTIES SUFFIX ".js")

# The core's own tests, with GoogleTest from Debian's sources, in one node
# program: each test's sources are compiled as that test's own (with its own
# definitions), and all are linked once into kov-core-tests.js, which runs
# the tests of the source files it is given (tests/sourcefiles_main.cpp).
# Linking is most of what a change of the core costs here, so a change links
# this one program, not one per test. Sharing one program, two test files may
# not both define a name outside an anonymous namespace. Window tests have no
# place here and are left out.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_executable(kov-core-tests tests/sourcefiles_main.cpp)
target_link_libraries(kov-core-tests PRIVATE kovcore gtest)
# Linked with the page's module's optimisation, which also links it in half
# the time Release's -O3 takes.
target_link_options(kov-core-tests PRIVATE
    -O2 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
set_target_properties(kov-core-tests PROPERTIES SUFFIX ".js")

# SOAK has no tier here: every test of this build is in the wasm tier. The
# test's objects go into kov-core-tests with whatever the test links.
function(kov_core_test name)
    cmake_parse_arguments(PARSE_ARGV 1 test "SOAK" "" "")
    add_library(${name} OBJECT ${test_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE kovcore gtest)
    target_link_libraries(kov-core-tests PRIVATE ${name})
endfunction()

function(kov_screen_test)
endfunction()

set(KOV_WASM_TESTS ON)
add_subdirectory(tests/i18n)
add_subdirectory(tests/model)
add_subdirectory(tests/control)
add_subdirectory(tests/paint)
add_subdirectory(tests/random)
