// RMBrigadeRanks: the rank words that number a city's brigades.
#pragma once

#include <array>

// The string names of the rank words, in rank order: a brigade raised by a city takes the word of
// its number there. The table keeps "seventh" before "sixth", so they are named one by one rather
// than counted on from the first.
inline constexpr std::array<const char*, 15> RMBrigadeRankKeys = {
    "Rankings::a_first",      "Rankings::b_second",     "Rankings::c_third",     "Rankings::d_forth",
    "Rankings::e_fifth",      "Rankings::f_sixth",      "Rankings::f_seventh",   "Rankings::g_eighth",
    "Rankings::h_ninth",      "Rankings::i_tenth",      "Rankings::j_eleventh",  "Rankings::k_twelfth",
    "Rankings::l_thirteenth", "Rankings::m_fourteenth", "Rankings::n_fifteenth",
};
