# cpack's External step: zips what cpack staged into Kestrune-VERSION.zip, the
# same bytes from every build of one commit. Every entry takes the commit's
# time (SOURCE_DATE_EPOCH when set), the names go in in sorted order, and zip
# -X leaves out the extra fields that would carry the build's own times and
# owner; TZ=UTC0 because a zip entry's time is written as local time.
# SHA256SUMS.txt, over every other file of the archive, goes in too.
set(staged ${CPACK_TEMPORARY_DIRECTORY})
set(archive ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git -C ${CPACK_KESTRUNE_SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "no commit time from git in ${CPACK_KESTRUNE_SOURCE_DIR}: set SOURCE_DATE_EPOCH")
    endif()
endif()

file(GLOB names RELATIVE ${staged} ${staged}/*)
list(REMOVE_ITEM names SHA256SUMS.txt)
list(SORT names)
set(sums "")
foreach(name IN LISTS names)
    file(SHA256 ${staged}/${name} sum)
    string(APPEND sums "${sum}  ${name}\r\n")
endforeach()
file(WRITE ${staged}/SHA256SUMS.txt "${sums}")
list(APPEND names SHA256SUMS.txt)
list(SORT names)

list(TRANSFORM names PREPEND ${staged}/ OUTPUT_VARIABLE paths)
execute_process(COMMAND touch -m -d @${epoch} ${paths} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not give the staged files the commit's time")
endif()
file(REMOVE ${archive})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 zip -X -D -q -9 ${archive} ${names}
    WORKING_DIRECTORY ${staged} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "zip could not make ${archive}")
endif()
file(SHA256 ${archive} sum)
message(STATUS "SHA256 of ${CPACK_PACKAGE_FILE_NAME}.zip: ${sum}")
set(CPACK_EXTERNAL_BUILT_PACKAGES ${archive})
