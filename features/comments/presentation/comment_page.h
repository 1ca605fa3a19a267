#pragma once

#include "features/comments/presentation/comment_controller.h"

#include <QWidget>

#include <memory>

namespace zendor {

class AppUtil;
class ImageCacheService;
class PagedListView;

namespace comments {

// "/commentPage": a package's comments, page by page. Its argument is the package id. A failed
// page is said in a message beside the list's retry.
class CommentPage : public QWidget {
    Q_OBJECT
public:
    CommentPage(std::shared_ptr<CommentController> controller, qint64 quizPackageId,
                std::shared_ptr<ImageCacheService> imageCache, std::shared_ptr<AppUtil> appUtil,
                QWidget* parent = nullptr);

    PagedListView* list() const { return list_; }

private:
    std::shared_ptr<CommentController> controller_;
    std::shared_ptr<ImageCacheService> imageCache_;
    std::shared_ptr<AppUtil> appUtil_;
    PagedListView* list_;
};

// A widget's own title label for the shared app bar.
QWidget* appBarTitle(const QString& title, QWidget* parent);

} // namespace comments
} // namespace zendor
