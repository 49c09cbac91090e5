/*
 * Makes actors that draw nothing and only write their calls into the book, so a test can compare
 * the events with what the data should have caused.
 */
#include "tests/support/ActorBook.h"

#include "FzClient/data/Animal.h"

#include <algorithm>
#include <new>

using namespace GEngine;

namespace tillora::test {

class ActorBook::Actor : public IAnimalActor {
public:
    Actor(ActorBook& book, Animal* animal) : m_book(book), m_animal(animal) { book.m_live.push_back(this); }
    void destroyActor() override {
        // Logged first, since the line reads the animal's uID; the record must still exist when
        // its actor is destroyed.
        log("destroy");
        auto& live = m_book.m_live;
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
        delete this;
    }
    void setNodeId(int id) override {
        m_nodeId = id;
        log("node");
    }
    void autoSetModelId() override { log("model"); }
    void updateBillBoard() override { log("icon"); }
    void placeInScene(ISceneManager* manager) override {
        m_placed = manager != nullptr;
        log("place");
    }
    bool placed() const { return m_placed; }
    int nodeId() const { return m_nodeId; }

private:
    ~Actor() override = default;
    void log(const char* what) { m_book.m_events.push_back(std::string(what) + " " + std::to_string(m_animal->uID)); }

    ActorBook& m_book;
    Animal* m_animal;
    int m_nodeId = -1;
    bool m_placed = false;
};

IAnimalActor* ActorBook::createActor(ISceneManager*, Animal* animal) {
    // Counts from 1: after failAt(2) the first actor is made, the second throws with no event, the
    // third is made again. With 0 nothing fails.
    if (++m_made == m_failAt) throw std::bad_alloc();
    m_events.push_back("make");
    return new Actor(*this, animal);
}

std::vector<int> ActorBook::inScene() const {
    std::vector<int> ids;
    for (const Actor* a : m_live)
        if (a->placed()) ids.push_back(a->nodeId());
    return ids;
}

} // namespace tillora::test
