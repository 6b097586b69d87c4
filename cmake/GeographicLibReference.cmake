# GeographicLib (Debian's libgeographiclib-dev) is the independent reference that the geodesic is tested
# and timed against; the program itself does not use it. Defines the imported target GeographicLibReference.
if(NOT TARGET GeographicLibReference)
  find_path(GEOGRAPHICLIB_INCLUDE_DIR GeographicLib/Geodesic.hpp)
  find_library(GEOGRAPHICLIB_LIBRARY NAMES GeographicLib Geographic)
  if(NOT GEOGRAPHICLIB_INCLUDE_DIR OR NOT GEOGRAPHICLIB_LIBRARY)
    message(FATAL_ERROR "GeographicLib not found: install libgeographiclib-dev (scripts/deps.sh)")
  endif()
  add_library(GeographicLibReference UNKNOWN IMPORTED GLOBAL)
  set_target_properties(GeographicLibReference PROPERTIES
    IMPORTED_LOCATION ${GEOGRAPHICLIB_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${GEOGRAPHICLIB_INCLUDE_DIR})
endif()
