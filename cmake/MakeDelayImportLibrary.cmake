# cmake -P: makes a delay-load import library for DLL from the toolchain's own
# import library: every function that one names, bound at its first call.
# -D NM, DLLTOOL: the toolchain's tools; IMPORT_LIBRARY: its libNAME.a;
# DLL: the file name the program loads; OUTPUT: the library to make.
execute_process(COMMAND ${NM} ${IMPORT_LIBRARY} OUTPUT_VARIABLE symbols ERROR_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} cannot read ${IMPORT_LIBRARY}")
endif()
# An import library's member names its function's slot "__imp__Name@Bytes" (type I).
string(REGEX MATCHALL " I __imp__[^\n]+" slots "${symbols}")
set(exports)
foreach(slot IN LISTS slots)
    string(REGEX REPLACE "^ I __imp__" "" name "${slot}")
    list(APPEND exports "${name}")
endforeach()
list(REMOVE_DUPLICATES exports)
list(SORT exports)
list(LENGTH exports count)
if(count EQUAL 0)
    message(FATAL_ERROR "${IMPORT_LIBRARY} names no functions")
endif()
list(JOIN exports "\n" lines)
get_filename_component(folder ${OUTPUT} DIRECTORY)
set(definitions ${OUTPUT}.def)
file(WRITE ${definitions} "LIBRARY ${DLL}\nEXPORTS\n${lines}\n")
# -k: the DLL exports each name without its "@Bytes".
execute_process(COMMAND ${DLLTOOL} -k -d ${definitions} -D ${DLL} -y ${OUTPUT}
                WORKING_DIRECTORY ${folder} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${DLLTOOL} cannot make ${OUTPUT}")
endif()
