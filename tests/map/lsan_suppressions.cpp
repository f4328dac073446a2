// The map tests run Graphviz with its pango and cairo plugins. Those keep
// font and plugin caches for the life of the process and free none of them
// at exit, which LeakSanitizer reports; leaks in our own code still show.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libpango\n"
           "leak:libcairo.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgvc.so\n"
           "leak:libgvplugin_\n";
}
