// Compiled only to build a precompiled header that test programs with the same flags reuse.
