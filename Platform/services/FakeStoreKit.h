#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/services/IStoreKit.h"

namespace GEngine {

// A store for tests: payments are only recorded; the test reports transaction
// updates, which reach the observer through the post function as the real
// store's do. Unfinished purchased and restored transactions are kept and
// handed again to each observer that attaches.
class FakeStoreKit : public IStoreKit {
public:
    using Post = std::function<void(std::function<void()>)>;
    explicit FakeStoreKit(Post post) : m_post(std::move(post)) {}

    bool canMakePayments() const override { return m_canPay; }
    void addPayment(const std::string& productId, int quantity) override;
    void setObserver(IStoreKitObserver* observer) override;
    void finishTransaction(const std::string& transactionId) override;

    void setCanMakePayments(bool can) { m_canPay = can; }
    // Reports one update to the observer (if any).
    void update(const tag_store_transaction& transaction);
    const std::vector<std::pair<std::string, int>>& payments() const { return m_payments; }
    const std::vector<std::string>& finished() const { return m_finished; }
    const std::vector<tag_store_transaction>& unfinished() const { return m_unfinished; }

private:
    void deliver(std::vector<tag_store_transaction> transactions);

    Post m_post;
    bool m_canPay = true;
    IStoreKitObserver* m_observer = nullptr;
    // Bumped on each attach or detach, so a delivery posted for an earlier observer is dropped.
    unsigned m_generation = 0;
    std::vector<std::pair<std::string, int>> m_payments;
    std::vector<std::string> m_finished;
    std::vector<tag_store_transaction> m_unfinished;
};

} // namespace GEngine
