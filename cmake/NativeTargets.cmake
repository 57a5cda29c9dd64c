# The module's logic built for Linux, against the test fakes, under the sanitizers.
enable_testing()

set(KESTRUNE_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

add_library(kestrune_logic STATIC ${KESTRUNE_LOGIC_SOURCES})
target_include_directories(kestrune_logic PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(kestrune_logic PUBLIC ${KESTRUNE_SANITIZERS} -g)
target_link_options(kestrune_logic PUBLIC ${KESTRUNE_SANITIZERS})

foreach(dir IN ITEMS tests/native tools)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
endforeach()
