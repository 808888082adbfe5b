# Threaded tasks and utilities: worker tasks with main-thread
# completion, method runners, coalesced menu refreshes, the trash test.
target_sources(quorvel_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zelk_FolderItemExtensions.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_FolderItemExtensions.h
  ${CMAKE_CURRENT_LIST_DIR}/zelk_ThreadedTask.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_ThreadedTask.h
  ${CMAKE_CURRENT_LIST_DIR}/zelk_ThreadUtils.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_ThreadUtils.h
)
