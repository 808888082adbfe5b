# The section filler (Part 6.1).
list(APPEND QVL_PLACEMENT_SOURCES SectionFiller.h SectionFiller.cpp)
