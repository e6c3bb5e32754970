# Renders the metainfo's screenshots with the headless game in a scratch folder that holds the
# game's data: cmake -DSESSION=... -DRUN_DIR=... -DSCRIPT=... -DOUT=... -P screenshots.cmake
set(scratch ${OUT}/scratch)
file(REMOVE_RECURSE ${scratch})
file(COPY ${RUN_DIR}/data ${RUN_DIR}/sound DESTINATION ${scratch}
     PATTERN settings.dat EXCLUDE PATTERN records.dat EXCLUDE PATTERN boss.dat EXCLUDE)
execute_process(COMMAND ${SESSION} ${SCRIPT}
                WORKING_DIRECTORY ${scratch} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the screenshot session failed (${result})")
endif()
file(GLOB shots ${scratch}/*.png)
file(COPY ${shots} DESTINATION ${OUT})
file(REMOVE_RECURSE ${scratch})
