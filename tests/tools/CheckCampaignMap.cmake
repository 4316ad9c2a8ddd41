# CheckCampaignMap: the campaign map's written files in the tree are the ones its script and the
# map writer make now, so an edit to the Vale or the script is never left unwritten.
#
#   cmake -DPYTHON=<python3> -DMAPWRITE=<mapwrite> -DROOT=<source folder> -DWORK=<scratch folder>
#         -P CheckCampaignMap.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PYTHON} ${ROOT}/tools/maps/make-campaign-map.py ${WORK}/Korthen_full.xml
                        ${WORK}/strategymap.xml "${WORK}/map control layers.xnt"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The campaign map's script failed (${status}): ${errors}")
endif()
execute_process(COMMAND ${MAPWRITE} ${WORK}/Korthen_full.xml ${WORK}/Korthen_full.map
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "mapwrite failed on the script's description (${status}): ${errors}")
endif()
foreach(pair "Korthen_full.xml;tools/maps/Korthen_full.xml" "strategymap.xml;game/Resources/data/strategymap.xml"
             "map control layers.xnt;tools/maps/map control layers.xnt"
             "Korthen_full.map;game/Resources/data/Korthen_full.map")
    list(GET pair 0 made)
    list(GET pair 1 kept)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${made} ${ROOT}/${kept} RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "${kept} is not what the campaign map's script and mapwrite make now: build the sample_map target.")
    endif()
endforeach()
