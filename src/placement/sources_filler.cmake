# The section filler.
list(APPEND QVL_PLACEMENT_SOURCES SectionFiller.h SectionFiller.cpp)
