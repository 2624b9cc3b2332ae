#include "help/menu_art.h"

namespace life::art {

// The maps keep one row per line, so they read as pictures.
// clang-format off

QStringList newMap() {
    return {
        "..Y.............",
        "..Y.nnnnnnnn....",
        "YYYYYBBBBBBnn...",
        "..Y.nBBBBBBnWn..",
        "..Y.nBBBBBBnnnn.",
        "....nBBBBBBBBBn.",
        "....nBBBBBBBBBn.",
        "....nBBBBBBBBBn.",
        "....nBBBBBBBBBn.",
        "....nBBBBBBBBBn.",
        "....nBBBBBBBBBn.",
        "....nBBBBBBBBBn.",
        "....nBBBBBBBBBn.",
        "....nBBBBBBBBBn.",
        "....nnnnnnnnnnn.",
        "................",
    };
}

QStringList randomPageMap() {
    return {
        "................",
        "...nnnnnnnnn....",
        "...nBBBBYBBnn...",
        "...nBYBBBBBnWn..",
        "...nBBBBBYBnnnn.",
        "...nBBYBBBBBBBn.",
        "...nYBBBBBBYBBn.",
        "...nBBBYBBBBBBn.",
        "...nBBBBBBYBBYn.",
        "...nBYBBBBBBBBn.",
        "...nBBBBYBBBYBn.",
        "...nBBBBBBBBBBn.",
        "...nBBYBBBYBBBn.",
        "...nYBBBBBBBBYn.",
        "...nnnnnnnnnnnn.",
        "................",
    };
}

QStringList openMap() {
    return {
        "................",
        "................",
        ".....nnnnnnn....",
        ".ooo.nBBYBBn....",
        "oOOOonBBBYBn....",
        "oOOOOnBYYYBnooo.",
        "oOOOOnBBBBBnOOo.",
        "oOOOoooooooooooo",
        "oOOoHHHHHHHHHHo.",
        "oOOoHHHHHHHHHHo.",
        "oOoHHHHHHHHHHo..",
        "oOoHHHHHHHHHHo..",
        "ooHHHHHHHHHHo...",
        "ooHHHHHHHHHHo...",
        "oooooooooooo....",
        "................",
    };
}

QStringList saveMap() {
    return {
        "................",
        ".nnnnnnnnnnnnn..",
        ".nBnSSSSSSSnBBn.",
        ".nBnSSSDDSSnBBn.",
        ".nBnSSSDDSSnBBn.",
        ".nBnnnnnnnnnBBn.",
        ".nBBBBBBBBBBBBn.",
        ".nBBBBBBBBBBBBn.",
        ".nBnnnnnnnnnnBn.",
        ".nBnWWWWWWWWnBn.",
        ".nBnWDDDDDDWnBn.",
        ".nBnWWWWWWWWnBn.",
        ".nBnWDDDDDDWnBn.",
        ".nBnWWWWWWWWnBn.",
        ".nnnnnnnnnnnnnn.",
        "................",
    };
}

QStringList stopMap() {
    return {
        "................",
        ".....rrrrrr.....",
        "....rRRRRRRr....",
        "...rRRRRRRRRr...",
        "..rRRRRRRRRRRr..",
        ".rRRRRRRRRRRRRr.",
        ".rRRRRRRRRRRRRr.",
        ".rRWWWWWWWWWWRr.",
        ".rRWWWWWWWWWWRr.",
        ".rRRRRRRRRRRRRr.",
        ".rRRRRRRRRRRRRr.",
        "..rRRRRRRRRRRr..",
        "...rRRRRRRRRr...",
        "....rRRRRRRr....",
        ".....rrrrrr.....",
        "................",
    };
}

QStringList infoMap() {
    return {
        "................",
        ".....nnnnnn.....",
        "...nnBBBBBBnn...",
        "..nBBBBWWBBBBn..",
        "..nBBBBWWBBBBn..",
        ".nBBBBBBBBBBBBn.",
        ".nBBBBWWWBBBBBn.",
        ".nBBBBBWWBBBBBn.",
        ".nBBBBBWWBBBBBn.",
        ".nBBBBBWWBBBBBn.",
        ".nBBBBBWWBBBBBn.",
        "..nBBBBWWBBBBn..",
        "..nBBBWWWWBBBn..",
        "...nnBBBBBBnn...",
        ".....nnnnnn.....",
        "................",
    };
}

QStringList helpMap() {
    return {
        "................",
        ".....nnnnnn.....",
        "...nnYYYYYYnn...",
        "..nYYYBBBBYYYn..",
        "..nYYBBYYBBYYn..",
        ".nYYYYYYYBBYYYn.",
        ".nYYYYYYBBYYYYn.",
        ".nYYYYYBBYYYYYn.",
        ".nYYYYYBBYYYYYn.",
        ".nYYYYYYYYYYYYn.",
        ".nYYYYYBBYYYYYn.",
        "..nYYYYBBYYYYn..",
        "..nYYYYYYYYYYn..",
        "...nnYYYYYYnn...",
        ".....nnnnnn.....",
        "................",
    };
}

QStringList startMap() {
    return {
        "................",
        "...g............",
        "...ggg..........",
        "...gLLgg........",
        "...gLLLLgg......",
        "...gLLLLLLgg....",
        "...gLLLLLLLLgg..",
        "...gLLLLLLLLLLg.",
        "...gLLLLLLLLLLg.",
        "...gLLLLLLLLgg..",
        "...gLLLLLLgg....",
        "...gLLLLgg......",
        "...gLLgg........",
        "...ggg..........",
        "...g............",
        "................",
    };
}

QStringList stepMap() {
    return {
        "................",
        "................",
        "..g.......ggg...",
        "..gg......gLg...",
        "..gLg.....gLg...",
        "..gLLg....gLg...",
        "..gLLLg...gLg...",
        "..gLLLLg..gLg...",
        "..gLLLLLg.gLg...",
        "..gLLLLg..gLg...",
        "..gLLLg...gLg...",
        "..gLLg....gLg...",
        "..gLg.....gLg...",
        "..gg......gLg...",
        "..g.......ggg...",
        "................",
    };
}

QStringList exitMap() {
    return {
        "ooooooooo.......",
        "okkkkkkko.......",
        "okkkkkkko.......",
        "okkkkkkko.r.....",
        "okkkkkkko.rr....",
        "okkkkkkko.rRr...",
        "okkkkkkko.rRRr..",
        "okkkrrrrrrRRRRr.",
        "okkkrRRRRRRRRRRr",
        "okkkrrrrrrRRRRr.",
        "okkkkkkko.rRRr..",
        "okkkkkkko.rRr...",
        "okkkkkkko.rr....",
        "okkkkkkko.r.....",
        "okkkkkkko.......",
        "ooooooooo.......",
    };
}

QStringList forwardMap() {
    return {
        "................",
        "................",
        "........n.......",
        "........nn......",
        "........nYn.....",
        "........nYYn....",
        ".nnnnnnnnYYYn...",
        ".nYYYYYYYYYYYn..",
        ".nYYYYYYYYYYYYn.",
        ".nYYYYYYYYYYYn..",
        ".nnnnnnnnYYYn...",
        "........nYYn....",
        "........nYn.....",
        "........nn......",
        "........n.......",
        "................",
    };
}

QStringList slidersMap() {
    return {
        "nnnnnnnnnnnnnnnn",
        "nBBBBBBBBBBBBBBn",
        "nBBBBYYBBBBBBBBn",
        "nBSSSYYSSSSSSSBn",
        "nBBBBYYBBBBBBBBn",
        "nBBBBBBBBBBBBBBn",
        "nBBBBBBBBBYYBBBn",
        "nBSSSSSSSSYYSSBn",
        "nBBBBBBBBBYYBBBn",
        "nBBBBBBBBBBBBBBn",
        "nBBYYBBBBBBBBBBn",
        "nBSYYSSSSSSSSSBn",
        "nBBYYBBBBBBBBBBn",
        "nBBBBBBBBBBBBBBn",
        "nBBBBBBBBBBBBBBn",
        "nnnnnnnnnnnnnnnn",
    };
}

// clang-format on

}  // namespace life::art
