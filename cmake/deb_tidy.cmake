# Run by CPack on the package's tree before it is packed: the manual page and the changelog are
# compressed as Debian keeps them (gzip -9n: no name or time stamp inside, so the same input
# gives the same package).
file(GLOB_RECURSE trees LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/joyburrow")
foreach(doc ${trees})
  get_filename_component(share ${doc} DIRECTORY)
  get_filename_component(share ${share} DIRECTORY)
  execute_process(COMMAND gzip -9n -c ${CPACK_JOY_CHANGELOG} OUTPUT_FILE ${doc}/changelog.gz
                  COMMAND_ERROR_IS_FATAL ANY)
  foreach(page ${share}/man/man6/joyburrow.6)
    if(EXISTS ${page})
      execute_process(COMMAND gzip -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endforeach()
endforeach()
