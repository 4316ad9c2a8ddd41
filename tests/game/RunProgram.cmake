# RunProgram: starts the built game program headless in a fresh folder and checks how it ends.
#
#   cmake -DPROGRAM=<quendral> -DGAME=<game folder or empty> -DWORK=<scratch folder>
#         -DEXPECT_EXIT=<code> [-DEXPECT_SETTINGS=ON] [-DEXPECT_ERROR=<text>]
#         [-DFRAMES=<count>] [-DTERMINATE_AFTER=<seconds>] [-DARGS=<a;b>] [-DEXPECT_FILE=<path>]
#         [-DEXPECT_LOG=<line|line>] -P RunProgram.cmake
#
# ARGS are the program's command-line arguments; EXPECT_FILE is a file, relative to WORK, that
# the run must leave; EXPECT_LOG are lines that the run's log.txt must hold.
#
# FRAMES ends the headless run after that many frames (QUENDRAL_HEADLESS_FRAMES); without it the
# run goes on until it is asked to quit, which TERMINATE_AFTER does with SIGTERM after that time.
#
# The program is copied into WORK/game, with the content of GAME when one is given, since it
# finds its content in its own folder. Settings, data and caches go to folders below WORK, and
# no display is offered, so that the run is headless and leaves the user's folders alone.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/game ${WORK}/config ${WORK}/data ${WORK}/cache)
if(GAME)
    file(COPY ${GAME}/ DESTINATION ${WORK}/game)
endif()
file(COPY ${PROGRAM} DESTINATION ${WORK}/game)
get_filename_component(program_name ${PROGRAM} NAME)

set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
set(ENV{XDG_DATA_HOME} ${WORK}/data)
set(ENV{XDG_CACHE_HOME} ${WORK}/cache)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QUENDRAL_HEADLESS_FRAMES})
if(DEFINED FRAMES)
    set(ENV{QUENDRAL_HEADLESS_FRAMES} ${FRAMES})
endif()
set(terminate)
if(DEFINED TERMINATE_AFTER)
    # The program's own exit status, not the one timeout gives for a program it had to stop.
    set(terminate timeout --preserve-status --signal=TERM ${TERMINATE_AFTER})
endif()

execute_process(COMMAND ${terminate} ${WORK}/game/${program_name} ${ARGS}
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE exit_code
                OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
message(STATUS "exit code ${exit_code}\n--- standard output\n${output}--- standard error\n${errors}---")

if(NOT exit_code STREQUAL EXPECT_EXIT)
    message(FATAL_ERROR "the program ended with ${exit_code}, not ${EXPECT_EXIT}")
endif()
set(settings "${WORK}/config/Ambervale Digital Arts/Quendral Tarvic of Korthen/Settings.xml")
if(EXPECT_SETTINGS AND NOT EXISTS ${settings})
    message(FATAL_ERROR "the program did not write ${settings}")
endif()
if(NOT EXPECT_SETTINGS AND EXISTS ${settings})
    message(FATAL_ERROR "the program wrote ${settings}")
endif()
if(EXPECT_FILE AND NOT EXISTS ${WORK}/${EXPECT_FILE})
    message(FATAL_ERROR "the program did not leave ${WORK}/${EXPECT_FILE}")
endif()
if(EXPECT_ERROR)
    string(FIND "${errors}" "${EXPECT_ERROR}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "standard error does not say: ${EXPECT_ERROR}")
    endif()
endif()
if(EXPECT_LOG)
    set(log_file ${WORK}/log.txt)
    if(NOT EXISTS ${log_file})
        set(log_file ${WORK}/game/log.txt)
    endif()
    if(NOT EXISTS ${log_file})
        message(FATAL_ERROR "the program wrote no log.txt")
    endif()
    file(STRINGS ${log_file} log_lines)
    # Each logged line ends with CR LF.
    list(TRANSFORM log_lines STRIP)
    string(REPLACE "|" ";" expected_lines "${EXPECT_LOG}")
    foreach(line IN LISTS expected_lines)
        list(FIND log_lines "${line}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "log.txt has no line: ${line}")
        endif()
    endforeach()
endif()
