# The programs that ship, as the release build makes them: optimised for size
# (none of them is in a hurry), with no build time or build path in the file.
# kestrune_release_programs() puts a stripped copy of each into
# ${KESTRUNE_RELEASE_PROGRAMS_DIR}, the one the archive takes, and its symbols
# beside it (PROGRAM.exe.debug) for reading the addresses of a crash report
# (`addr2line -e PROGRAM.exe.debug ADDRESS`). The module is not one of them:
# it keeps its own options (module/CMakeLists.txt).
set(KESTRUNE_RELEASE_PROGRAMS_DIR ${PROJECT_BINARY_DIR}/release CACHE INTERNAL "the shipped programs, stripped")

# Every static library of the project that TARGET links, directly or not.
function(kestrune_linked_libraries target out)
    set(found ${${out}})
    get_target_property(linked ${target} LINK_LIBRARIES)
    foreach(library IN LISTS linked)
        if(NOT TARGET ${library} OR library IN_LIST found)
            continue()
        endif()
        get_target_property(imported ${library} IMPORTED)
        get_target_property(type ${library} TYPE)
        if(imported OR NOT type STREQUAL "STATIC_LIBRARY")
            continue()
        endif()
        list(APPEND found ${library})
        kestrune_linked_libraries(${library} found)
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# A version resource for PROGRAM, made from project()'s version.
function(kestrune_program_version program description)
    get_target_property(name ${program} OUTPUT_NAME)
    if(NOT name)
        set(name ${program})
    endif()
    set(KESTRUNE_PROGRAM_NAME ${name})
    set(KESTRUNE_PROGRAM_FILE ${name}.exe)
    set(KESTRUNE_PROGRAM_DESCRIPTION ${description})
    set(script ${PROJECT_BINARY_DIR}/version-resources/${name}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/ProgramVersion.rc.in ${script} @ONLY)
    target_sources(${program} PRIVATE ${script})
endfunction()

# kestrune_release_programs(OUT TARGET DESCRIPTION [TARGET DESCRIPTION...]): the
# programs' targets, once they and their libraries exist, each with the
# description its version resource gives; OUT receives the stripped copies' paths.
function(kestrune_release_programs out)
    set(programs)
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs program description)
        kestrune_program_version(${program} "${description}")
        list(APPEND programs ${program})
    endwhile()
    set(built ${programs})
    foreach(program IN LISTS programs)
        kestrune_linked_libraries(${program} built)
    endforeach()
    list(REMOVE_DUPLICATES built)
    # -g changes no code; it only feeds the symbol file. The prefix maps keep
    # the build machine's folders out of the symbols and of any __FILE__.
    set(options -Os -g -ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/)
    foreach(target IN LISTS built)
        target_compile_options(${target} PRIVATE "$<$<CONFIG:Release>:${options}>")
    endforeach()

    set(stripped)
    foreach(program IN LISTS programs)
        target_sources(${program} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/QuietTerminate.cpp
                                          ${PROJECT_SOURCE_DIR}/cmake/QuietLibraryErrors.cpp)
        target_link_options(${program} PRIVATE -Wl,--no-insert-timestamp)
        get_target_property(name ${program} OUTPUT_NAME)
        if(NOT name)
            set(name ${program})
        endif()
        set(copy ${KESTRUNE_RELEASE_PROGRAMS_DIR}/${name}.exe)
        add_custom_command(OUTPUT ${copy} ${copy}.debug
            COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTRUNE_RELEASE_PROGRAMS_DIR}
            COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${program}> ${copy}.debug
            # objcopy stamps the time of the copy unless told a time: 0, as the linker wrote.
            COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
                    ${CMAKE_OBJCOPY} --strip-all $<TARGET_FILE:${program}> ${copy}
            DEPENDS ${program}
            COMMENT "Stripped ${name}.exe, its symbols in ${name}.exe.debug"
            VERBATIM)
        list(APPEND stripped ${copy})
    endforeach()
    add_custom_target(kestrune_release_programs ALL DEPENDS ${stripped})
    set(${out} ${stripped} PARENT_SCOPE)
endfunction()
