#pragma once

// The locale the editor's benchmarks run in. The lists sort in the user's
// collation, so a click on a column costs what it costs in a desktop
// session's locale, en_US.UTF-8, whatever the shell that runs the benchmark
// says (one in C.UTF-8 would time the sort by characters' codes), or in the
// one KORVEL_BENCH_LOCALE names; "unset" runs as a session without LANG,
// every locale variable taken away. Set before the application is made; the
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
    qunsetenv("LANGUAGE");
    if (locale != "unset") {
        qputenv("LC_ALL", locale);
        qputenv("LANG", locale);
        return;
    }
    for (const char* name : {"LC_ALL", "LANG", "LC_CTYPE", "LC_COLLATE", "LC_MESSAGES", "LC_NUMERIC", "LC_TIME",
                             "LC_MONETARY", "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT",
                             "LC_IDENTIFICATION"})
        qunsetenv(name);
}

// The locale the program took, as Qt names it.
inline std::string name() { return QLocale::system().name().toStdString(); }

} // namespace benchLocale
