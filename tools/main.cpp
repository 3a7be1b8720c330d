/*
 * Starts a Qt core application from the command line and prints a usage line on standard error,
 * exiting with code 2.
 */
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

namespace {
int usage()
{
    QTextStream(stderr) << "usage: tavlino COMMAND [ARGS...]\n";
    return 2;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2)
        return usage();
    return usage();
}
