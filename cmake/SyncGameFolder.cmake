# Makes DESTINATION a copy of SOURCE: what SOURCE holds is copied over, and a file the copy holds
# that SOURCE no longer has is removed, so that a file deleted from the sample game folder does not
# live on in an old build. The files the build and the programs write into the copy (KEEP, names
# in the copy's top folder separated by commas) stay.
# cmake -DSOURCE=... -DDESTINATION=... -DKEEP=name,name -P SyncGameFolder.cmake
cmake_policy(SET CMP0057 NEW)
string(REPLACE "," ";" kept "${KEEP}")
file(GLOB_RECURSE copied LIST_DIRECTORIES false RELATIVE "${DESTINATION}" "${DESTINATION}/*")
foreach(file IN LISTS copied)
    if(NOT EXISTS "${SOURCE}/${file}" AND NOT file IN_LIST kept)
        file(REMOVE "${DESTINATION}/${file}")
    endif()
endforeach()
file(COPY "${SOURCE}/" DESTINATION "${DESTINATION}")
