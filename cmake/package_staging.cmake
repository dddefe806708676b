# Runs inside CPack after the install into the staging folder: makes the
# staged files what a Debian package holds. The manual pages and the
# changelog gzipped (-9n: no name or time stamp, so that two builds of one
# tree make the same files), the copyright and lintian's overrides beside
# them, and the programs without the compiler's .comment section.
#   CPACK_TEMPORARY_INSTALL_DIRECTORY  the staging folder (CPack)
#   CPACK_PACKAGING_INSTALL_PREFIX     /usr
#   CPACK_TL_PACKAGE_DIR               resources/package
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${root}/share")
  message(FATAL_ERROR "No staged install under ${root}")
endif()

find_program(TL_GZIP gzip REQUIRED)
find_program(TL_OBJCOPY objcopy REQUIRED)

function(tl_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Failed: ${ARGN}")
  endif()
endfunction()

file(GLOB pages "${root}/share/man/man*/*.[0-9]")
foreach(page IN LISTS pages)
  tl_run("${TL_GZIP}" -9nf "${page}")
endforeach()

set(doc "${root}/share/doc/tessaline")
file(MAKE_DIRECTORY "${doc}")
file(COPY "${CPACK_TL_PACKAGE_DIR}/copyright" DESTINATION "${doc}")
file(COPY_FILE "${CPACK_TL_PACKAGE_DIR}/changelog" "${doc}/changelog")
tl_run("${TL_GZIP}" -9nf "${doc}/changelog")

file(MAKE_DIRECTORY "${root}/share/lintian/overrides")
file(COPY_FILE "${CPACK_TL_PACKAGE_DIR}/lintian-overrides" "${root}/share/lintian/overrides/tessaline")

file(GLOB programs "${root}/bin/*")
foreach(program IN LISTS programs)
  tl_run("${TL_OBJCOPY}" --remove-section=.comment "${program}")
endforeach()
