#pragma once
// Kept results: a routine that is called again and again with the same inputs keeps its last results
// in a named Kept object and serves a repeated input from it. A kept result is exactly the fresh one:
//   - the key is a struct of every input the result depends on, compared bit for bit as a whole (a
//     struct with padding does not compile: every byte of a key is an input);
//   - a miss runs the same code as an uncached call, on a value-initialised slot (never on what an
//     evicted entry left); the warnings that code prints are kept with the value and printed again by
//     every hit; so are those of parts filled in later through complete();
//   - kept_results_on() false (set_kept_results, or CORVANE_NO_KEPT_RESULTS=1 in the environment; any
//     other value leaves them on) makes every lookup a miss, so that a run can be checked against itself
//     without kept results (a table of constants of a method, KeptSwitch::Ignores, is served either way);
//   - forget_all_kept() forgets every kept object of the library.
// A key lists its fields in `fields()` (std::tie of them); a key whose last field is an array used
// only up to a count held in an earlier field gives `used_bytes()`, the bytes up to the last element
// in use, and is compared over those bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace corvane {

class WarningRecord;
namespace kept_detail {
extern int g_kept_on;  // 1 on, 0 off, -1 not read from the environment yet
bool read_kept_switch();
extern WarningRecord* g_open_record;  // innermost open warning record
}  // namespace kept_detail

// Whether kept results are served (on unless switched off).
inline bool kept_results_on()
{
    const int on = kept_detail::g_kept_on;
    if (on == 1) return true;  // the usual case first: one test
    return on < 0 && kept_detail::read_kept_switch();
}
// Switches kept results on or off; every kept object is forgotten either way.
void set_kept_results(bool on);
// Forgets every kept result of the library.
void forget_all_kept();

// Lines printed as warnings while a record is open (records nest: a line goes to every open record).
class WarningRecord {
public:
    WarningRecord() : outer_(kept_detail::g_open_record) { kept_detail::g_open_record = this; }
    ~WarningRecord() { kept_detail::g_open_record = outer_; }
    WarningRecord(const WarningRecord&) = delete;
    WarningRecord& operator=(const WarningRecord&) = delete;
    std::vector<std::string> lines;

private:
    friend void record_warning(std::string_view line);
    WarningRecord* outer_;
};
// Passes a printed warning line to the open records (called by warn()).
void record_warning(std::string_view line);
// Prints the warning lines again, as warn() does.
void replay_warnings(const std::vector<std::string>& lines);

// Warning lines kept with a value. A value whose computation printed nothing holds a null pointer, so
// that keeping, serving and forgetting it costs nothing.
class KeptWarnings {
public:
    void clear() { lines_.reset(); }
    void add(std::vector<std::string>& lines)
    {
        if (!lines.empty()) add_lines(lines);
    }
    void replay() const
    {
        if (lines_) replay_warnings(*lines_);
    }

private:
    void add_lines(std::vector<std::string>& lines)
    {
        if (!lines_)
            lines_ = std::make_unique<std::vector<std::string>>(std::move(lines));
        else
            lines_->insert(lines_->end(), lines.begin(), lines.end());
    }
    std::unique_ptr<std::vector<std::string>> lines_;
};

// A kept object of the library, with its name: forget_all_kept() reaches it.
class KeptBase {
public:
    explicit KeptBase(const char* name);
    KeptBase(const KeptBase&) = delete;
    KeptBase& operator=(const KeptBase&) = delete;
    void forget()
    {
        hits_ = misses_ = 0;
        clear();
    }
    std::uint64_t hits() const { return hits_; }
    std::uint64_t misses() const { return misses_; }

protected:
    ~KeptBase();  // leaves the list of kept objects
    virtual void clear() = 0;
    std::uint64_t hits_ = 0, misses_ = 0;

private:
    friend void forget_all_kept();
    const char* name_;  // what it keeps (for a debugger walking the list)
    KeptBase* next_;
};

namespace kept_detail {
template <class T>
struct field_bytes;
template <class... F>
struct field_bytes<std::tuple<F...>> {
    static constexpr std::size_t value = (sizeof(std::remove_cvref_t<F>) + ... + 0);
};
template <class K>
concept PartlyUsed = requires(const K& k) {
    { k.used_bytes() } -> std::convertible_to<std::size_t>;
};
}  // namespace kept_detail

template <class K>
std::size_t key_bytes(const K& k)
{
    if constexpr (kept_detail::PartlyUsed<K>)
        return k.used_bytes();
    else
        return sizeof(K);
}

// The two keys are the same bit for bit.
template <class K>
bool same_key(const K& a, const K& b)
{
    static_assert(std::is_trivially_copyable_v<K>, "a key is plain data");
    static_assert(kept_detail::field_bytes<decltype(std::declval<K&>().fields())>::value == sizeof(K),
                  "every byte of a key is one of its fields: no padding, no field missing from fields()");
    if constexpr (!kept_detail::PartlyUsed<K> && sizeof(K) % 8 == 0 && sizeof(K) <= 128) {
        // A short key of whole words: word by word, without a call; keys of a routine that share their
        // first fields (a flaw, a crack code) are told apart at the first field that differs.
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&a);
        const unsigned char* q = reinterpret_cast<const unsigned char*>(&b);
        for (std::size_t i = 0; i < sizeof(K); i += 8) {
            std::uint64_t x, y;
            std::memcpy(&x, p + i, 8);
            std::memcpy(&y, q + i, 8);
            if (x != y) return false;
        }
        return true;
    }
    const std::size_t n = key_bytes(a);
    if (n != key_bytes(b)) return false;
    if constexpr (sizeof(K) >= 64) {
        // A long key: its first word tells most keys apart without a call.
        std::uint64_t x, y;
        std::memcpy(&x, &a, 8);
        std::memcpy(&y, &b, 8);
        if (n >= 8 && x != y) return false;
    }
    return std::memcmp(&a, &b, n) == 0;
}

// Hash of a key's bytes: FNV-1a eight bytes at a time, then a final mixing step (the multiplications
// carry a word's low bits upwards only, so that without it keys differing only in the sign or exponent
// of a number would share a bucket).
template <class K>
std::uint64_t key_hash(const K& k)
{
    const std::size_t n = key_bytes(k);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&k);
    std::uint64_t h = 0xcbf29ce484222325ULL;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001b3ULL;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    return h ^ (h >> 33);
}

// Whether a kept object goes off with kept results: a table of constants of a method (a value that
// depends on nothing the caller gives but a size) is served either way, as a prepared table is.
enum class KeptSwitch { Follows, Ignores };

// The last N results of a routine, replaced in turn (a miss never replaces the entry the last lookup
// gave, so that the value of a hit stays in place for one more call). Above 16 entries a lookup goes
// through a hash of the key.
template <class Key, class Value, int N, KeptSwitch Switch = KeptSwitch::Follows>
class Kept final : public KeptBase {
    static_assert(N >= 1);

public:
    explicit Kept(const char* name) : KeptBase(name)
    {
        for (int& h : head_) h = -1;
    }

    // The kept value of the key, its warnings printed again; null when there is none. Parts of a kept
    // value that a caller works out on first need from the key alone go in through complete().
    Value* find(const Key& key) { return find_in(key, kHashed ? bucket(key) : 0); }
    // The kept value of a held key that same(key) accepts for the caller's inputs, its warnings printed
    // again; null when there is none. For a key too long to build at every call, compared in place with
    // the caller's inputs. same() compares, bit for bit, every input the kept value depends on, and may
    // leave the rest of a held key aside: the surface-flaw profiles hold every point of a profile and are
    // served to a call whose points agree down to its flaw's depth. A miss goes in through fill_missed().
    template <class Same>
    Value* find_if(Same&& same)
    {
        static_assert(!kHashed, "a hashed lookup needs the key");
        if (Switch == KeptSwitch::Ignores || kept_results_on()) {
            int i = found_;
            for (int n = 0; n < N; ++n) {
                i = i + 1 == N ? 0 : i + 1;  // the one after the last found first: keys asked for in turn
                if (same(entry_[i].key) && entry_[i].held) {
                    found_ = i;
                    return hit(i);
                }
            }
        }
        ++misses_;
        return nullptr;
    }

    // After find() or find_if() missed: the value fill(Value&) works out, kept as fill() keeps it, with
    // the key written by write_key(Key&) straight into the slot it is kept in (a long key is not built
    // twice).
    template <class WriteKey, class Fill>
    Value& fill_missed(WriteKey&& write_key, Fill&& work)
    {
        return store_with(write_key, work, nullptr, true);
    }

    // The kept value of the key, or the value fill(Value&) works out in place on a value-initialised
    // slot, kept with the warnings it printed. A stop inside fill() keeps nothing; so does a fill() that
    // returns false (a value not to be kept: it is handed back this once).
    template <class Fill>
    Value& fill(const Key& key, Fill&& work)
    {
        const int b = kHashed ? bucket(key) : 0;  // the key's hash worked out once
        if (Value* v = find_in(key, b)) return *v;
        return store(key, work, nullptr, true, b);
    }

    // The kept value of the key, or compute() kept with the warnings it printed.
    template <class Compute>
    Value& get(const Key& key, Compute&& compute)
    {
        const int b = kHashed ? bucket(key) : 0;
        if (Value* v = find_in(key, b)) return *v;
        return store(
            key, [&](Value& v) { v = compute(); }, nullptr, false, b);
    }

    // Works out a part of the kept value v (a value find(), fill() or get() gave) in place: the warnings
    // it prints are kept with the value and printed again by its later hits.
    template <class Part>
    void complete(Value& v, Part&& work)
    {
        WarningRecord record;
        work(v);
        if (record.lines.empty()) return;
        for (Entry& e : entry_)
            if (&e.value == &v && e.held) e.warnings.add(record.lines);
    }

    // A miss being worked out by the caller: the warnings printed from its start are kept with the value
    // given to keep(); a miss left without keep() (a stop, or a value not to be kept) keeps nothing.
    class Miss {
    public:
        Miss(Kept& kept, const Key& key) : kept_(kept), key_(key) {}
        Value& keep(const Value& value)
        {
            return kept_.store(key_, [&](Value& v) { v = value; }, &record_.lines, false);
        }

    private:
        Kept& kept_;
        Key key_;
        WarningRecord record_;
    };

private:
    // find() with the key's bucket given (0 when not hashed): fill() and get() work the hash out once.
    Value* find_in(const Key& key, [[maybe_unused]] int b)
    {
        if (Switch == KeptSwitch::Ignores || kept_results_on()) {
            if constexpr (kHashed) {
                for (int i = head_[b]; i >= 0; i = chain_[i])
                    if (same_key(entry_[i].key, key)) return hit(i);
            } else if constexpr (N <= 4) {
                // (Below, the key before the held flag: most entries differ from it in their first word,
                // and an entry not held has a value-initialised or former key.)
                // A few entries: in place order (a key is held at most once, so the order only sets
                // the cost).
                for (int i = 0; i < N; ++i)
                    if (same_key(entry_[i].key, key) && entry_[i].held) return hit(i);
            } else if constexpr ((N & (N - 1)) == 0) {
                const unsigned last = static_cast<unsigned>(last_);
                for (unsigned n = 0; n < N; ++n) {
                    const unsigned i = (last - n) & (N - 1);  // the latest first
                    if (same_key(entry_[i].key, key) && entry_[i].held) return hit(static_cast<int>(i));
                }
            } else {
                for (int n = 0; n < N; ++n) {
                    const int i = (last_ + N - n) % N;  // the latest first
                    if (same_key(entry_[i].key, key) && entry_[i].held) return hit(i);
                }
            }
        }
        ++misses_;
        return nullptr;
    }

    template <class Fill>
    // (b: the key's bucket, -1 when not worked out yet.)
    Value& store(const Key& key, Fill&& work, std::vector<std::string>* earlier, bool fresh_slot, int b = -1)
    {
        return store_with(
            [&key](Key& slot) {
                if constexpr (kept_detail::PartlyUsed<Key>)
                    std::memcpy(static_cast<void*>(&slot), &key, key_bytes(key));  // the bytes compared
                else
                    slot = key;
            },
            work,
            earlier,
            fresh_slot,
            b);
    }
    template <class WriteKey, class Fill>
    Value& store_with(WriteKey&& write_key, Fill&& work, std::vector<std::string>* earlier, bool fresh_slot,
                      [[maybe_unused]] int b = -1)
    {
        const int i = next_;
        Entry& e = entry_[i];
        if constexpr (kHashed) {
            if (e.held) {
                int* link = &head_[bucket_of_[i]];
                while (*link != i) link = &chain_[*link];
                *link = chain_[i];
            }
        }
        e.held = false;
        e.warnings.clear();
        next_ = i + 1 == N ? 0 : i + 1;
        if (fresh_slot) {
            // The work starts from a value-initialised slot, never from the value an entry left.
            if constexpr (std::is_trivially_destructible_v<Value>)
                ::new (static_cast<void*>(&e.value)) Value();
            else
                e.value = Value();
        }
        WarningRecord record;
        if constexpr (std::is_same_v<decltype(work(e.value)), bool>) {
            if (!work(e.value)) {
                next_ = i;  // the slot is free again
                return e.value;
            }
        } else {
            work(e.value);
        }
        write_key(e.key);
        if (earlier) e.warnings.add(*earlier);
        e.warnings.add(record.lines);
        e.held = true;
        if constexpr (kHashed) {
            bucket_of_[i] = b >= 0 ? b : bucket(e.key);
            int& head = head_[bucket_of_[i]];
            chain_[i] = head;
            head = i;
        }
        last_ = found_ = i;
        return e.value;
    }

    Value* hit(int i)
    {
        ++hits_;
        if (next_ == i) next_ = next_ + 1 == N ? 0 : next_ + 1;
        entry_[i].warnings.replay();
        return &entry_[i].value;
    }

    static constexpr bool kHashed = N > 16;
    static constexpr int kBuckets = kHashed ? 2 * N : 1;
    static int bucket(const Key& key) { return static_cast<int>(key_hash(key) % kBuckets); }

public:
    // Buckets that hold at least one key (tests look at the spread of the hash).
    int buckets_in_use() const
    {
        int used = 0;
        for (int h : head_) used += h >= 0 ? 1 : 0;
        return used;
    }

private:
    struct Entry {
        bool held = false;
        Key key{};
        Value value{};
        KeptWarnings warnings;
    };
    void clear() override
    {
        next_ = last_ = found_ = 0;
        for (Entry& e : entry_) {
            e.held = false;
            e.warnings.clear();
        }
        for (int& h : head_) h = -1;
    }
    Entry entry_[N];
    int next_ = 0, last_ = 0;
    int found_ = 0;  // the entry find_if() found last
    int head_[kBuckets];  // first entry of each bucket (-1: none); hashed only
    int chain_[kHashed ? N : 1] = {};  // next entry of the same bucket
    int bucket_of_[kHashed ? N : 1] = {};  // bucket of each held entry's key
};

// A kept object that is not a table of results (working storage a routine carries to its next call
// with the same inputs): forget_all_kept() and set_kept_results() call its forget function, and the
// routine asks kept_results_on() before it uses what it holds.
class KeptStorage final : public KeptBase {
public:
    KeptStorage(const char* name, void (*forget_storage)()) : KeptBase(name), forget_(forget_storage) {}

private:
    void clear() override { forget_(); }
    void (*forget_)();
};

}  // namespace corvane
