# The module's logic built for Linux, against the test fakes, under the sanitizers.
enable_testing()

set(KESTRUNE_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
set(KESTRUNE_LOGIC_OPTIONS ${KESTRUNE_SANITIZERS} -g)
set(KESTRUNE_LOGIC_LINK_OPTIONS ${KESTRUNE_SANITIZERS})

add_subdirectory(module)
add_subdirectory(tests/native)
add_subdirectory(tools)

# Every tool and Wine test folder is listed by name; this says when one is not.
add_test(NAME every_folder_listed
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/CheckListedFolders.cmake)
# The companion core's rooms link one way, and include only what they link.
add_test(NAME core_rooms_one_way
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/CheckRoomArrows.cmake)
