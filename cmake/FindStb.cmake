# The header-only stb libraries (Debian's libstb-dev), as the target Stb::Stb.
# The headers are the build machine's own: they compile for any target, so the
# search looks outside the cross-compiler's root too.
find_path(Stb_INCLUDE_DIR stb_image_write.h
    PATH_SUFFIXES stb
    NO_CMAKE_FIND_ROOT_PATH)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Stb REQUIRED_VARS Stb_INCLUDE_DIR)

if(Stb_FOUND AND NOT TARGET Stb::Stb)
    add_library(Stb::Stb INTERFACE IMPORTED)
    set_target_properties(Stb::Stb PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${Stb_INCLUDE_DIR}
                                              INTERFACE_INCLUDE_DIRECTORIES ${Stb_INCLUDE_DIR})
endif()
mark_as_advanced(Stb_INCLUDE_DIR)
