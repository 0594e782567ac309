# Every file of the bundle readable by all (0644) and every folder open to all (0755), whatever the
# builder's umask and whatever mode a tool gave its output: the application may run under any
# account of the machine, and one unreadable metadata file takes its dictionary away.
#   cmake -DBUNDLE_DIR=<bundle> -P BundleModes.cmake
file(CHMOD_RECURSE ${BUNDLE_DIR}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
