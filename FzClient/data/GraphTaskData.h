#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GEngine {

// One requirement of a picture task: collection slot M at level C (C 0: empty).
struct tag_graph_task_pair {
    uint32_t M = 0;
    uint32_t C = 0;
};

// A picture task: a collection goal with up to six requirements. Texts are GBK.
struct tag_graph_task_info {
    static constexpr int kPairs = 6;
    uint32_t ID = 0;
    std::string Title;
    std::string Dscp;
    std::string Award;
    tag_graph_task_pair P[kPairs];
    uint32_t Reserved = 0;
};

// A picture task the player is working on.
struct tag_graph_act_task_info {
    tag_graph_task_info* pTaskInfo = nullptr;  // null when the id is not in the table
    uint32_t Status = 1;
};

// The picture tasks cached in "/res/qvt2.dat" and the player's active ones.
class GraphTaskData {
public:
    // qvt2.dat layout.
    static constexpr uint32_t kMagic = 0xAEC01234u;
    static constexpr size_t kHeaderSize = 20;
    static constexpr size_t kCheckOffset = 0;
    static constexpr size_t kMagicOffset = 4;
    static constexpr size_t kSizeOffset = 8;
    static constexpr size_t kCountOffset = 12;
    static constexpr size_t kMaxIdOffset = 16;
    // A file whose stamp is below this is refused.
    static constexpr uint32_t kMinCheck = 256;
    // Texts are shorter than 2048 bytes and stored scrambled with the task key.
    static constexpr size_t kMaxTextLength = 2047;
    static constexpr uint32_t kDefaultCheck = 1000;

    GraphTaskData() = default;
    virtual ~GraphTaskData();
    GraphTaskData(const GraphTaskData&) = delete;
    GraphTaskData& operator=(const GraphTaskData&) = delete;

    virtual tag_graph_task_info* valueGraphTaskInfoById(uint32_t id) const;
    virtual tag_graph_task_info* valueGraphTaskInfoByIndex(int i) const;
    // The picture task an active entry points to; null when absent or unresolved.
    virtual tag_graph_task_info* valueActTaskInfoById(uint32_t id) const;
    virtual tag_graph_task_info* valueActTaskInfoByIndex(int i) const;

    // Appends the file's picture tasks after checking the whole file; a missing,
    // foreign, empty, damaged or too old (stamp below 256) file adds nothing.
    // The file's stamp, count and largest id are not taken over.
    bool readTaskBin(const std::string& path);
    // Replaces the file with the picture tasks and the stored stamp; true when
    // the new file is in place.
    bool writeTaskBin(const char* path);
    bool loadTaskBytes(const std::string& bytes);
    std::string buildTaskBytes() const;

    int getGraphTaskInfoSize() const { return static_cast<int>(m_vecTasks.size()); }
    int getActTaskSize() const { return static_cast<int>(m_vecActTasks.size()); }
    // The active entry itself (for its status); null when out of range.
    tag_graph_act_task_info* getActTaskEntry(int i) const;

    // Append; the data takes ownership (null is ignored).
    void addNewTaskInfo(tag_graph_task_info* task);
    void addActTaskInfo(tag_graph_act_task_info* act);
    // Deletes the first active entry of that picture-task id.
    void eraseActTaskInfoById(uint32_t id);
    // Deletes all picture tasks; active entries that pointed at them become unresolved.
    void clearGraphTaskData();
    void clearActTaskData();
    // Picture tasks by id ascending (unsigned); active entries by their task's id,
    // unresolved ones after them in their old order. Both stable.
    void sortAllBaseData();
    void sortActTaskData();

    // Number of picture tasks the server reported (-1 until a reply set it).
    int getGraphTaskNum() const { return m_nGraphTaskNum; }
    void setGraphTaskNum(int n) { m_nGraphTaskNum = n; }
    uint32_t getCheck() const { return m_nCheck; }
    void setCheck(uint32_t check) { m_nCheck = check; }

private:
    std::vector<std::unique_ptr<tag_graph_task_info>> m_vecTasks;
    std::vector<std::unique_ptr<tag_graph_act_task_info>> m_vecActTasks;
    int m_nGraphTaskNum = -1;
    uint32_t m_nCheck = kDefaultCheck;
};

} // namespace GEngine
