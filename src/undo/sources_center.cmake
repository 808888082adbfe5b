# Undo center and actions, with its debug window.
target_sources(quorvel_undo PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zelk_CompoundUndoAction.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_CompoundUndoAction.h
  ${CMAKE_CURRENT_LIST_DIR}/zelk_DictionaryUndoAction.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_DictionaryUndoAction.h
  ${CMAKE_CURRENT_LIST_DIR}/zelk_SimpleUndoAction.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_SimpleUndoAction.h
  ${CMAKE_CURRENT_LIST_DIR}/zelk_UndoAction.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_UndoAction.h
  ${CMAKE_CURRENT_LIST_DIR}/zelk_UndoActionCore.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_UndoActionCore.h
  ${CMAKE_CURRENT_LIST_DIR}/zelk_UndoCenter.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_UndoCenter.h
  ${CMAKE_CURRENT_LIST_DIR}/zelk_Undo_Debug.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_Undo_Debug.h
)
target_link_libraries(quorvel_undo PUBLIC Qt6::Widgets)
