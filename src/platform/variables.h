#pragma once
// Variables seen by name: the shared state and the public variables of a
// form name each of their variables once, to a visitor that reads or writes
// them (the snapshot, the state set from the command line, the reset).
//
// Types follow the runtime's: `int` is a 16-bit integer, `long` a 32-bit one,
// `float` a single, `double` a double, `std::string` a string, `unsigned
// char` a byte, `bool` a boolean, `std::optional<int>` a variant that is
// empty or holds an integer. Arrays are std::array from index 0, in one
// or two dimensions (the first index outer); a record is a struct with its own
// `visiter(Variables&)`; `Octets<N>` is a fixed block of bytes (a record kept
// as raw bytes).
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// VariantEntier: a variant that is empty or holds an integer
// (std::optional<int>; the snapshot shows an empty one as null).
enum class TypeVar { Entier, Long, Simple, Double, Texte, Octet, Booleen, VariantEntier };

template <class T>
struct TypeVarDe;
template <> struct TypeVarDe<int> { static constexpr TypeVar v = TypeVar::Entier; };
template <> struct TypeVarDe<long> { static constexpr TypeVar v = TypeVar::Long; };
template <> struct TypeVarDe<float> { static constexpr TypeVar v = TypeVar::Simple; };
template <> struct TypeVarDe<double> { static constexpr TypeVar v = TypeVar::Double; };
template <> struct TypeVarDe<std::string> { static constexpr TypeVar v = TypeVar::Texte; };
template <> struct TypeVarDe<unsigned char> { static constexpr TypeVar v = TypeVar::Octet; };
template <> struct TypeVarDe<bool> { static constexpr TypeVar v = TypeVar::Booleen; };
template <> struct TypeVarDe<std::optional<int>> { static constexpr TypeVar v = TypeVar::VariantEntier; };

template <class T, class = void>
struct EstScalaire : std::false_type {};
template <class T>
struct EstScalaire<T, std::void_t<decltype(TypeVarDe<T>::v)>> : std::true_type {};

template <std::size_t N>
struct Octets {
  std::array<unsigned char, N> octets{};
  unsigned char& operator[](std::size_t i) { return octets[i]; }
  const unsigned char& operator[](std::size_t i) const { return octets[i]; }
  static constexpr std::size_t size() { return N; }
  unsigned char* data() { return octets.data(); }
  const unsigned char* data() const { return octets.data(); }
};

class Variables {
 public:
  virtual ~Variables() = default;

  // A scalar (lignes = colonnes = 0), a list of `lignes` scalars (colonnes =
  // 0), or `lignes` rows of `colonnes` scalars, stored row after row at p.
  virtual void variable(std::string_view nom, TypeVar type, void* p, std::size_t lignes = 0,
                        std::size_t colonnes = 0) = 0;
  // A block of bytes kept whole.
  virtual void octets(std::string_view nom, unsigned char* p, std::size_t n) = 0;
  // A record: its fields, named to the visitor given.
  virtual void enregistrement(std::string_view nom, const std::function<void(Variables&)>& champs) = 0;
  // A list of `n` records; champs(i, v) names the fields of record i.
  virtual void enregistrements(std::string_view nom, std::size_t n,
                               const std::function<void(std::size_t, Variables&)>& champs) = 0;

  template <class T>
  void operator()(std::string_view nom, T& v) {
    if constexpr (EstScalaire<T>::value) {
      variable(nom, TypeVarDe<T>::v, &v);
    } else {
      enregistrement(nom, [&v](Variables& champs) { v.visiter(champs); });
    }
  }
  template <class T, std::size_t N>
  void operator()(std::string_view nom, std::array<T, N>& a) {
    if constexpr (EstScalaire<T>::value) {
      variable(nom, TypeVarDe<T>::v, a.data(), N);
    } else {
      enregistrements(nom, N, [&a](std::size_t i, Variables& champs) { a[i].visiter(champs); });
    }
  }
  template <class T, std::size_t N, std::size_t M>
  void operator()(std::string_view nom, std::array<std::array<T, M>, N>& a) {
    static_assert(EstScalaire<T>::value, "rows of scalars only");
    static_assert(sizeof(a) == sizeof(T) * N * M, "rows must lie one after the other");
    variable(nom, TypeVarDe<T>::v, a[0].data(), N, M);
  }
  template <std::size_t N>
  void operator()(std::string_view nom, Octets<N>& o) {
    octets(nom, o.data(), N);
  }
};

}  // namespace platform
