// SPDX-License-Identifier: MIT
// On Windows a class's virtual table and type information leave a DLL only
// when the class as a whole is exported, and these two classes are shared
// with libqzeeda member by member. Their tables are this library's data that
// other modules use (QZEEdaClassMembers.cpp defines the destructors that emit
// them), so the linker is told to export them by name, as it is for every
// dllexport symbol.
__asm__(".section .drectve\n"
        ".ascii \" -export:_ZTV21CQZEEdaSWLabelCSVFile,data\"\n"
        ".ascii \" -export:_ZTI21CQZEEdaSWLabelCSVFile,data\"\n"
        ".ascii \" -export:_ZTS21CQZEEdaSWLabelCSVFile,data\"\n"
        ".ascii \" -export:_ZTV21CQZEEdaEngUnitCSVFile,data\"\n"
        ".ascii \" -export:_ZTI21CQZEEdaEngUnitCSVFile,data\"\n"
        ".ascii \" -export:_ZTS21CQZEEdaEngUnitCSVFile,data\"\n"
        ".text\n");
