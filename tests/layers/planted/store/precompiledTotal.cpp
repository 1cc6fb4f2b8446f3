// Compiled with a header of its own folder precompiled, which is fine.
int precompiledTotal() { return 10; }
