#pragma once
#include <cstdint>

namespace GEngine {

struct tag_base_animal_info;

// What a ranch's animal list reads of the data pool that holds it: the size a
// pet counts (game parameter 62), the own ranch's population limit and the
// base animal records. Read under the game lock, like the list itself.
class IAnimalDataOwner {
public:
    virtual int animalPetSize() const = 0;
    // The own ranch's uFeedLevel, whichever ranch the list belongs to.
    virtual uint32_t ownFeedLevel() const = 0;
    // The base record of an animal kind, or null.
    virtual const tag_base_animal_info* animalKind(uint32_t kindId) const = 0;

protected:
    ~IAnimalDataOwner() = default;
};

} // namespace GEngine
