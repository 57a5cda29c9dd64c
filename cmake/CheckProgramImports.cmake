# cmake -P: fails when a program's import table names a DLL outside ALLOWED,
# so that no shipped program loads at its start a library that its plainest
# command (--version) does not need. A library that only some commands need is
# bound at its first call (kestrune_delay_loaded) or looked up when needed.
# -D OBJDUMP; PROGRAMS and ALLOWED: ;-lists (DLL names in any case).
cmake_minimum_required(VERSION 3.25)
string(TOLOWER "${ALLOWED}" allowed)
set(problems)
foreach(program IN LISTS PROGRAMS)
    execute_process(COMMAND ${OBJDUMP} -p ${program} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        list(APPEND problems "${OBJDUMP} cannot read ${program}")
        continue()
    endif()
    string(REGEX MATCHALL "DLL Name: [^\n]+" names "${headers}")
    foreach(line IN LISTS names)
        string(REGEX REPLACE "^DLL Name: " "" dll "${line}")
        string(STRIP "${dll}" dll)
        string(TOLOWER "${dll}" lower)
        if(NOT lower IN_LIST allowed)
            list(APPEND problems "${program} loads ${dll} at its start")
        endif()
    endforeach()
endforeach()
if(problems)
    list(JOIN problems "\n" text)
    message(FATAL_ERROR "${text}\n(allowed at the start: ${ALLOWED})")
endif()
