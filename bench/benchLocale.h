#pragma once

// The locale the editor's benchmarks run in. The lists sort in the user's
// collation, so a click on a column costs what it costs in a desktop
// session's locale, en_US.UTF-8, whatever the shell that runs the benchmark
// says (one in C.UTF-8 would time the sort by characters' codes), or in the
// one KORVEL_BENCH_LOCALE names. Set before the application is made; the
// benchmark's children inherit it.

#include <QByteArray>
#include <QLocale>
#include <QtGlobal>

#include <string>

namespace benchLocale {

inline void use()
{
    QByteArray locale = qgetenv("KORVEL_BENCH_LOCALE");
    if (locale.isEmpty())
        locale = "en_US.UTF-8";
    qputenv("LC_ALL", locale);
    qputenv("LANG", locale);
    qunsetenv("LANGUAGE");
}

// The locale the program took, as Qt names it.
inline std::string name() { return QLocale::system().name().toStdString(); }

} // namespace benchLocale
