#pragma once
// The production trace files: one file per run, one line per piece, fields
// separated by ";" (field 2 date and time of day, 3 the operator's initials,
// 4 the status OK or NOK, 5 a remark, 12 to 16 the program number and the
// product code). A line with nine separators or more is a production line.
#include <cstdint>
#include <string>
#include <string_view>

namespace utilities {

// Where a machine writes the program number and the product code.
struct VarianteTraces {
  int varianteMachine = 0;  // 1: the alternative variant
  int typePoste7 = 0;       // the kind of feeder at station 7, 0 = none
  std::string remarqueReprise;  // a second remark that marks a re-run
};

// One run: its first production line's date, hour, initials, program and
// product, its last line's hour, and its counts. Texts are UTF-8.
struct ResumeTrace {
  bool production = false;
  std::string date, heureDebut, heureFin, initiales, programme, produit;
  long long plis = 0, nok = 0, reprises = 0;
};

// Lines longer than a line may be (32,767 characters) are passed over.
constexpr std::size_t kLongueurLigneMax = 32767;

// Reads a trace file's bytes (Windows-1252; lines end with CR LF, LF or CR).
ResumeTrace LireTrace(std::string_view octets, const VarianteTraces& variante);

}  // namespace utilities
