# Installs the score server's systemd unit and its settings, with the paths of this install:
# run by "cmake --install" and by cpack, whose prefix is known only then. Set before it runs:
# BRELLO_UNIT_TEMPLATE, BRELLO_CONF_FILE, BRELLO_BINDIR, BRELLO_WORK_DIR.
# As GNUInstallDirs does, the settings of an install into /usr go to /etc.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(etc /etc)
else()
  set(etc ${CMAKE_INSTALL_PREFIX}/etc)
endif()
set(BRELLO_SERVER_CONF ${etc}/brelloscore.conf)
set(BRELLO_SERVER_BINARY ${CMAKE_INSTALL_PREFIX}/${BRELLO_BINDIR}/brelloscore)
configure_file(${BRELLO_UNIT_TEMPLATE} ${BRELLO_WORK_DIR}/brelloscore.service @ONLY)
file(INSTALL ${BRELLO_WORK_DIR}/brelloscore.service
     DESTINATION ${CMAKE_INSTALL_PREFIX}/lib/systemd/system PERMISSIONS OWNER_READ OWNER_WRITE
     GROUP_READ WORLD_READ)
file(INSTALL ${BRELLO_CONF_FILE} DESTINATION ${etc} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ
     WORLD_READ)
