# GeographicLib (Debian's libgeographiclib-dev): the core's geodesic between nearly antipodal fixes, where
# Vincenty's iteration does not converge, and the independent reference that the geodesic is tested and
# timed against. Defines the imported target GeographicLib::GeographicLib.
if(NOT TARGET GeographicLib::GeographicLib)
  find_path(GEOGRAPHICLIB_INCLUDE_DIR GeographicLib/Geodesic.hpp)
  find_library(GEOGRAPHICLIB_LIBRARY NAMES GeographicLib Geographic)
  if(NOT GEOGRAPHICLIB_INCLUDE_DIR OR NOT GEOGRAPHICLIB_LIBRARY)
    message(FATAL_ERROR "GeographicLib not found: install libgeographiclib-dev (scripts/deps.sh)")
  endif()
  add_library(GeographicLib::GeographicLib UNKNOWN IMPORTED GLOBAL)
  set_target_properties(GeographicLib::GeographicLib PROPERTIES
    IMPORTED_LOCATION ${GEOGRAPHICLIB_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${GEOGRAPHICLIB_INCLUDE_DIR})
endif()
