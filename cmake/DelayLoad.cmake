# kestrune_delay_loaded(TARGET LIBRARY DLL [LIBRARY DLL...]): TARGET's calls
# into each system DLL bind it at their first call instead of at the program's
# start, so a command that needs no window (--version, the check's child)
# starts as fast as a console program. The delay-load helper is the
# toolchain's own (mingwex). The sources calling through these libraries are
# compiled without dllimport (DECLSPEC_IMPORT empty): the linker keeps the
# stub each first call goes through only when the code calls the function
# itself, not through its import slot.
function(kestrune_delay_loaded target)
    set(pairs ${ARGN})
    set(folder ${PROJECT_BINARY_DIR}/delay-load)
    while(pairs)
        list(POP_FRONT pairs library dll)
        set(output ${folder}/lib${library}-delayed.a)
        if(NOT TARGET kestrune_delayed_${library})
            find_library(KESTRUNE_IMPORT_${library} NAMES ${library} REQUIRED)
            file(MAKE_DIRECTORY ${folder})
            add_custom_command(OUTPUT ${output}
                COMMAND ${CMAKE_COMMAND} -D NM=${CMAKE_NM} -D DLLTOOL=${CMAKE_DLLTOOL}
                    -D IMPORT_LIBRARY=${KESTRUNE_IMPORT_${library}} -D DLL=${dll} -D OUTPUT=${output}
                    -P ${PROJECT_SOURCE_DIR}/cmake/MakeDelayImportLibrary.cmake
                DEPENDS ${PROJECT_SOURCE_DIR}/cmake/MakeDelayImportLibrary.cmake
                COMMENT "Making the delay-load import library for ${dll}")
            add_custom_target(kestrune_delayed_${library}_library DEPENDS ${output})
            add_library(kestrune_delayed_${library} STATIC IMPORTED GLOBAL)
            set_target_properties(kestrune_delayed_${library} PROPERTIES IMPORTED_LOCATION ${output})
            add_dependencies(kestrune_delayed_${library} kestrune_delayed_${library}_library)
        endif()
        target_link_libraries(${target} PUBLIC kestrune_delayed_${library})
    endwhile()
    target_compile_definitions(${target} PUBLIC DECLSPEC_IMPORT=)
endfunction()
