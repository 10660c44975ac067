# FLTK 1.3 found by its header and library alone. Debian's own package
# configuration imports the fluid program as well, and fails without it,
# though nothing here is built from .fl files.
find_path(QUILLON_FLTK_INCLUDE_DIR FL/Fl.H PATH_SUFFIXES fltk)
find_library(QUILLON_FLTK_LIBRARY NAMES fltk)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(QuillonFltk REQUIRED_VARS QUILLON_FLTK_LIBRARY QUILLON_FLTK_INCLUDE_DIR)

if(QuillonFltk_FOUND AND NOT TARGET quillon::fltk)
  add_library(quillon::fltk UNKNOWN IMPORTED)
  set_target_properties(quillon::fltk PROPERTIES
    IMPORTED_LOCATION "${QUILLON_FLTK_LIBRARY}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${QUILLON_FLTK_INCLUDE_DIR}"
    INTERFACE_INCLUDE_DIRECTORIES "${QUILLON_FLTK_INCLUDE_DIR}")
endif()
