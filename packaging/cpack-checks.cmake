# Read by cpack before it packages anything.
if(CPACK_VORLA_TEST_CONTROL)
  message(FATAL_ERROR "This build compiles in the test control channel; "
                      "package a build configured with -DVORLA_TEST_CONTROL=OFF (scripts/package)")
endif()
