// Loads like the mesh generator library but has no TOLMECMAIN.
extern "C" void OTHERENTRY(const char*) {}
