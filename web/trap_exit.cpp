// The web edition's module has no host to exit to. A fatal error in the C++ library (memory
// exhausted by a string of «Проверь себя») would ask WASI's proc_exit to end the program, an
// import the page does not give: the module traps instead, and so imports nothing. A file of
// its own, as no header of the library may be seen beside this definition.

extern "C" [[noreturn]] void __wasi_proc_exit(int) { __builtin_trap(); }
