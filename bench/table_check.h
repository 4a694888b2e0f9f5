// Whether a reading service answers the texts of the data files, which the
// benchmarks' baselines hold as literals: a figure stands for the service
// only while both hold the same texts.
#pragma once

class IPhonletData;

// Every text of every code point, through the service's lookups.
bool MatchesLiterals(IPhonletData& data);
