# Fails when a folder of tools/ or tests/wine/ has a CMakeLists.txt that its
# parent's list does not name: such a folder's targets and tests would be
# left out of every build without a word.
# Usage: cmake -DSOURCE_DIR=... -P CheckListedFolders.cmake
set(missing)
foreach(parent IN ITEMS tools tests/wine)
    file(READ ${SOURCE_DIR}/${parent}/CMakeLists.txt listing)
    file(GLOB children RELATIVE ${SOURCE_DIR}/${parent} ${SOURCE_DIR}/${parent}/*/CMakeLists.txt)
    foreach(child IN LISTS children)
        get_filename_component(folder ${child} DIRECTORY)
        string(FIND "${listing}" "add_subdirectory(${folder})" at)
        if(at EQUAL -1)
            list(APPEND missing ${parent}/${folder})
        endif()
    endforeach()
endforeach()
if(missing)
    message(FATAL_ERROR "not listed with add_subdirectory in their parent's CMakeLists.txt: ${missing}")
endif()
