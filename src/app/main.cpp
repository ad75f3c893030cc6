/*
 * Hands the command line and the build's version text to KorvenModule::Main.
 */
#include "app/KorvenMain.h"

int main(int argc, char *argv[])
{
    return KorvenModule::Main(argc, argv, QStringLiteral(KORVEN_VERSION));
}
