# The module's logic built for Linux, against the test fakes, under the sanitizers.
enable_testing()

set(KESTRUNE_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
set(KESTRUNE_LOGIC_OPTIONS ${KESTRUNE_SANITIZERS} -g)
set(KESTRUNE_LOGIC_LINK_OPTIONS ${KESTRUNE_SANITIZERS})

add_subdirectory(module)
add_subdirectory(tests/native)
add_subdirectory(tools)
